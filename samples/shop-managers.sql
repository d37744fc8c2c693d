SELECT e.name, e.title, m.name AS manager
FROM employees e
LEFT OUTER JOIN employees m ON e.manager_id = m.id
WHERE e.hired >= '2018-01-01' OR m.id IS NULL
ORDER BY manager, e.name
